#pragma once
// The list pages the demo server makes of the bundled history, at its
// default number of draws a page.

#include "bundled_facts.h"
#include "demo_server.h"

namespace ssq::test {

inline int drawsPerPage() {
    return demo::Options{}.perPage;
}

inline int bundledPageCount() {
    return (bundledCount() + drawsPerPage() - 1) / drawsPerPage();
}

} // namespace ssq::test

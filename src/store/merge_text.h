#pragma once
// What a merge met, in words for the user (UTF-8): a draw as one line, and a
// draw a batch gives otherwise than the store.

#include "store/draw_store.h"

#include <string>
#include <string_view>

namespace ssq::store {

// "2026-08-20 01 04 16 22 26 31 + 04 销售额 344932190 奖池 654135395".
std::string drawText(const draw::Draw& d);

// A draw-level disagreement (Disagreement::level 0): "第 2026096 期：文件为
// …，已存为 …", `givenBy` naming who gave the batch ("文件", "列表页"); a
// correction says the given draw replaced the stored one.
std::string drawDisagreementText(const Disagreement& d, std::string_view givenBy);

} // namespace ssq::store

#pragma once
// The listening socket's options, per system (listen_socket_posix.cpp,
// listen_socket_win.cpp): a second server on a port in use must fail to bind,
// not share the port, and answers go out without waiting for the client's
// delayed acknowledgement (TCP_NODELAY, which accepted connections inherit).

#include <httplib.h>

namespace ssq::demo {

void setListenOptions(socket_t sock);

// Listens again with a longer queue of waiting connects than the library's.
void widenBacklog(socket_t sock, int backlog);

} // namespace ssq::demo

#include "listen_socket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace ssq::demo {

// Windows' SO_REUSEADDR would let a second server take the port; exclusive
// use makes its bind fail, as a bind on a port in use does on Linux.
void setListenOptions(socket_t sock) {
    const int yes = 1;
    const char* value = reinterpret_cast<const char*>(&yes);
    setsockopt(sock, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, value, sizeof yes);
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, value, sizeof yes);
}

void widenBacklog(socket_t sock, int backlog) {
    ::listen(sock, backlog);
}

} // namespace ssq::demo

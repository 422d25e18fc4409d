#include "listen_socket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace ssq::demo {

// SO_REUSEADDR lets a server bind while old connections of the port linger;
// it does not let two servers share it.
void setListenOptions(socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
}

void widenBacklog(socket_t sock, int backlog) {
    ::listen(sock, backlog);
}

} // namespace ssq::demo

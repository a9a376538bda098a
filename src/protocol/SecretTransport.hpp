#pragma once

#include <string_view>

namespace protocol {

// Where passwords and access tokens may be sent: over https to any host, or
// over plain http only to this machine (the loopback addresses), where nothing
// crosses a network.
class SecretTransport {
public:
    static bool checkIsAllowed(std::string_view url);
    // "localhost", "::1" or an IPv4 address 127.x.y.z, brackets allowed around IPv6.
    static bool checkIsLoopbackHost(std::string_view host);
};

} // namespace protocol

/*
 * Picks one address per request, falling back to the connection's peer when the header gives
 * nothing usable.
 */
#include "server/api/ClientAddress.hpp"

namespace server {

std::string ClientAddress::of(const httplib::Request& req, bool isForwardedForTrusted)
{
    if (isForwardedForTrusted && req.has_header("X-Forwarded-For")) {
        // The proxy appends the address it saw last.
        std::string forwarded = req.get_header_value("X-Forwarded-For");
        const std::size_t comma = forwarded.rfind(',');
        std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
        // From "a, b" this leaves "b"; an entry of blanks alone becomes empty and is passed over.
        last.erase(0, last.find_first_not_of(' '));
        if (!last.empty() && last.size() <= 64) {
            return last;
        }
    }
    return req.remote_addr;
}

} // namespace server

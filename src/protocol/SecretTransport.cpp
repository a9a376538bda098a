/*
 * Decides from the text of a URL alone whether secrets may go there. The URL is cut into scheme
 * and authority; https passes as soon as an authority is present, while http goes on to have its
 * host cut out and compared with the loopback names and addresses. Whatever fits neither path is
 * refused, and no name is looked up.
 */
#include "protocol/SecretTransport.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace protocol {

namespace {

std::string lowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Needs exactly four decimal parts, the first being "127", so the short form "127.1" is refused.
bool checkIsLoopbackIpv4(std::string_view host)
{
    int parts = 0;
    std::size_t start = 0;
    // The bound is inclusive so that an empty host or a trailing dot, as in "127.0.0.1.", yields
    // an empty part and is refused. After the last part start is size + 1, which ends the loop.
    while (start <= host.size()) {
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view part = host.substr(start, dot - start);
        // The length and digit tests come before std::stoi, which would throw on text without
        // digits or on a number too large for an int.
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            std::stoi(std::string(part)) > 255) {
            return false;
        }
        if (parts == 0 && part != "127") {
            return false;
        }
        ++parts;
        start = dot + 1;
    }
    return parts == 4;
}

} // namespace

bool SecretTransport::checkIsLoopbackHost(std::string_view host)
{
    const std::string name = lowered(host);
    return name == "localhost" || name == "::1" || name == "[::1]" || checkIsLoopbackIpv4(name);
}

bool SecretTransport::checkIsAllowed(std::string_view url)
{
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return false;
    }
    const std::string scheme = lowered(url.substr(0, schemeEnd));
    std::string_view authority = url.substr(schemeEnd + 3);
    // Ends the authority at the path, query or fragment: "localhost:80/a?b" gives "localhost:80".
    authority = authority.substr(0, std::min(authority.find_first_of("/?#"), authority.size()));
    if (authority.empty()) {
        return false;
    }
    if (scheme == "https") {
        return true;
    }
    if (scheme != "http" || authority.find('@') != std::string_view::npos) {
        // User information before the host can hide where the request really goes.
        return false;
    }
    std::string_view host = authority;
    if (host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) {
            return false;
        }
        // Keeps the brackets and drops the port, so "[::1]:8080" becomes "[::1]". The colons
        // inside the brackets are why this case comes before the search for a port.
        host = host.substr(0, close + 1);
    } else if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    return checkIsLoopbackHost(host);
}

} // namespace protocol

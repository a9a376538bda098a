/*
 * Serves the account role over HTTP: form posts for tokens, joining, news and banners, and HTML
 * pages for news, users and fixed texts. install ties each path to its handler. Each post handler
 * starts with readForm, which has already sent the 400 reply when it returns nothing, so the
 * handler simply returns. AccountCore makes the decisions, and the handlers turn its results into
 * JSON, plain text or HTML. The routes hold a pointer to this object, so it must live as long as
 * the server may call them.
 */
#include "server/api/AccountNetworkApi.hpp"

#include "protocol/FormEncoding.hpp"
#include "protocol/Utf8.hpp"
#include "server/api/Answer.hpp"
#include "server/api/ClientAddress.hpp"
#include "server/api/FieldReader.hpp"
#include "server/api/HttpListener.hpp"

namespace server {

namespace {

using nlohmann::json;

constexpr std::size_t MAX_FIELD_BYTES = 1024;
constexpr const char* HTML = "text/html; charset=utf-8";

void oauthError(httplib::Response& res, const char* error, int status)
{
    // Keeps caches from storing the reply, as the successful token replies do.
    res.set_header("Cache-Control", "no-store");
    Answer::json(res, {{"error", error}}, status);
}

json userJson(const UserRecord& user)
{
    // The id is sent as a string because readers that keep numbers as doubles lose digits above
    // 2^53: 9007199254740993 would become 9007199254740992.
    return {{"id", std::to_string(user.id)}, {"username", user.username}, {"nickname", user.nickname}};
}

} // namespace

AccountNetworkApi::AccountNetworkApi(AccountCore& core, const ServerSettings& settings, Logger& logger)
    : core_(core), settings_(settings), logger_(logger), pages_(settings.pagesDir)
{}

void AccountNetworkApi::install(httplib::Server& server)
{
    using Handler = void (AccountNetworkApi::*)(const httplib::Request&, httplib::Response&);
    const std::vector<std::pair<std::string, Handler>> posts = {
        {"/oauth/token", &AccountNetworkApi::token},     {"/oauth/me", &AccountNetworkApi::me},
        {"/api/join", &AccountNetworkApi::join},         {"/api/checknews", &AccountNetworkApi::checkNews},
        {"/api/lastnews", &AccountNetworkApi::lastNews}, {"/api/banner", &AccountNetworkApi::banner},
    };
    for (const auto& [path, handler] : posts) {
        // handler is copied into the lambda, since the posts table is gone once install returns.
        server.Post(
            path, [this, handler](const httplib::Request& req, httplib::Response& res) { (this->*handler)(req, res); });
        HttpListener::refuseOtherMethods(server, path, false, true);
    }

    pages_.install(server, {
                               {"/findpassword", "findpassword.html"},
                               {"/R/terms.html", "terms.html"},
                               {"/R/terms-kr.html", "terms-kr.html"},
                               {"/R/privacy.html", "privacy.html"},
                               {"/R/privacy-kr.html", "privacy-kr.html"},
                               {"/R/privacy-zh.html", "privacy-zh.html"},
                           });
    server.Get(R"(/app/([^/]+)/news)",
               [this](const httplib::Request& req, httplib::Response& res) { newsPage(req, res); });
    server.Get(R"(/app/([^/]+)/community)", [this](const httplib::Request& req, httplib::Response& res) {
        // The pattern accepts any segment without a slash, so the id must be compared here; only
        // the configured app has a page.
        if (req.matches[1] != settings_.appId) {
            Answer::text(res, pages_.page("Not found", "<p>No such app.</p>"), HTML, 404);
            return;
        }
        Answer::text(res, pages_.fixedPage("community.html"), HTML);
    });
    server.Get(R"(/user/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) { userPage(req, res); });
}

std::optional<protocol::FormFields> AccountNetworkApi::readForm(const httplib::Request& req, httplib::Response& res)
{
    auto fields = protocol::FormEncoding::decode(req.body);
    std::string reason;
    if (!fields) {
        reason = "body is not form encoded";
    } else if (fields->hasDuplicateNames()) {
        // With repeated names refused, a handler's get cannot depend on which of two values is
        // taken.
        reason = "a field name repeats";
    } else {
        for (const auto& [name, value] : fields->fields()) {
            // Names and values may end up in JSON replies or log lines, and the JSON library by
            // default throws when it writes text that is not UTF-8.
            if (!protocol::Utf8::isValid(name) || !protocol::Utf8::isValid(value)) {
                reason = "a field is not UTF-8";
                break;
            }
        }
    }
    if (!reason.empty()) {
        // The log gets the size of the body and not its text, which can hold a password.
        logger_.limited(Logger::Level::WARN, "form.rejected",
                        {{"path", req.path}, {"reason", reason}, {"bodyBytes", req.body.size()}});
        Answer::json(res, {{"error", "invalid_request"}}, 400);
        return std::nullopt;
    }
    return fields;
}

void AccountNetworkApi::token(const httplib::Request& req, httplib::Response& res)
{
    const auto form = readForm(req, res);
    if (!form) {
        return;
    }
    // The client address goes along with the credentials; the setting is passed to ClientAddress
    // to say whether forwarded addresses are trusted.
    const auto result = core_.signIn(form->get("grant_type"), form->get("client_id"), form->get("username"),
                                     form->get("password"), ClientAddress::of(req, settings_.trustForwardedFor));
    using Outcome = AccountCore::SignIn::Outcome;
    switch (result.outcome) {
    case Outcome::GRANTED:
        res.set_header("Cache-Control", "no-store");
        Answer::json(
            res,
            {{"access_token", result.accessToken}, {"token_type", "bearer"}, {"expires_in", result.expiresInSeconds}});
        return;
    case Outcome::INVALID_CLIENT:
        oauthError(res, "invalid_client", 401);
        return;
    case Outcome::UNSUPPORTED_GRANT:
        oauthError(res, "unsupported_grant_type", 400);
        return;
    case Outcome::INVALID_GRANT:
        oauthError(res, "invalid_grant", 400);
        return;
    case Outcome::LIMITED:
        // This is the whole window from the settings, not the time left in it, so a client may be
        // told to wait longer than needed.
        res.set_header("Retry-After", std::to_string(settings_.failureWindowSeconds));
        oauthError(res, "too_many_attempts", 429);
        return;
    }
}

void AccountNetworkApi::me(const httplib::Request& req, httplib::Response& res)
{
    const auto form = readForm(req, res);
    if (!form) {
        return;
    }
    std::string accessToken = form->get("access_token");
    const std::string authorization = req.get_header_value("Authorization");
    // The form field wins and the header is read only when that is empty. "Bearer " has seven
    // characters, so "Bearer abc" gives "abc"; the match is case-sensitive.
    if (accessToken.empty() && authorization.starts_with("Bearer ")) {
        accessToken = authorization.substr(7);
    }
    // With neither source given, the empty token is still passed on, and a token without a user is
    // answered with 401.
    const auto user = core_.userForToken(accessToken);
    if (!user) {
        oauthError(res, "invalid_token", 401);
        return;
    }
    res.set_header("Cache-Control", "no-store");
    Answer::json(res, userJson(*user));
}

void AccountNetworkApi::join(const httplib::Request& req, httplib::Response& res)
{
    const auto form = readForm(req, res);
    if (!form) {
        return;
    }
    // The values are matched to the members by position. Swapping two of them here or in
    // JoinRequest would still compile and store text under the wrong name.
    JoinRequest request{form->get("username"),       form->get("password"), form->get("email"),
                        form->get("nickname"),       form->get("language"), form->get("isAgreedTerms"),
                        form->get("isAgreedPrivacy")};
    const auto result = core_.join(request);
    if (!result.errors.empty()) {
        json errors = json::object();
        for (const auto& [field, error] : result.errors) {
            // Keeps the first error of each field: if username has two, the later one is dropped,
            // so the order in which the core reports them matters.
            if (!errors.contains(field)) {
                errors[field] = error.toJson();
            }
        }
        // Refusal and success both leave the status at the default of Answer::json, so a client
        // tells them apart by the key, validErrors or savedData.
        Answer::json(res, {{"validErrors", errors}});
        return;
    }
    Answer::json(res, {{"savedData", userJson(result.user)}});
}

void AccountNetworkApi::checkNews(const httplib::Request& req, httplib::Response& res)
{
    const auto form = readForm(req, res);
    if (!form) {
        return;
    }
    const FieldReader reader(*form);
    const auto appId = reader.text("appId", MAX_FIELD_BYTES);
    // When the reader yields no appId, the answer is 0 and the core is not asked. The other two
    // fields are handed over unparsed.
    const int count = appId ? core_.countNewsAfter(*appId, reader.raw("lastNewsId"), reader.raw("language")) : 0;
    Answer::text(res, std::to_string(count), "text/plain; charset=utf-8");
}

void AccountNetworkApi::lastNews(const httplib::Request& req, httplib::Response& res)
{
    const auto form = readForm(req, res);
    if (!form) {
        return;
    }
    const auto id = core_.lastNewsId(form->get("appId"), form->get("language"));
    // The id key is present even when there is no news; its value is then null.
    Answer::json(res, {{"id", id ? json(*id) : json(nullptr)}});
}

void AccountNetworkApi::banner(const httplib::Request& req, httplib::Response& res)
{
    const auto form = readForm(req, res);
    if (!form) {
        return;
    }
    const auto banner = core_.banner(form->get("appId"), form->get("platform"), form->get("language"));
    if (!banner) {
        Answer::refused(res);
        return;
    }
    Answer::json(res, {{"src", banner->src}, {"href", banner->href}});
}

void AccountNetworkApi::newsPage(const httplib::Request& req, httplib::Response& res)
{
    const std::string appId = req.matches[1];
    if (appId != settings_.appId) {
        Answer::text(res, pages_.page("Not found", "<p>No such app.</p>"), HTML, 404);
        return;
    }
    // English is used only when the parameter is absent; an empty one is passed on as it is.
    const std::string language = req.has_param("language") ? req.get_param_value("language") : "en";
    std::string body = "<h1>News</h1>";
    const auto items = core_.news(appId, language, 50);
    if (items.empty()) {
        body += "<p>No news yet.</p>";
    }
    for (const auto& item : items) {
        // Title and body are escaped because they are plain text placed inside markup. The id
        // attribute gives each item an anchor, such as news-7 for item 7.
        body += "<article id=\"news-" + std::to_string(item.id) + "\"><h2>" + PageRenderer::escape(item.title) +
                "</h2><p>" + PageRenderer::escape(item.body) + "</p></article>";
    }
    Answer::text(res, pages_.page("News", body), HTML);
}

void AccountNetworkApi::userPage(const httplib::Request& req, httplib::Response& res)
{
    // Wraps the path segment in a one-field form so that FieldReader can check it like a posted
    // id.
    const protocol::FormFields path = {{"id", req.matches[1]}};
    const FieldReader reader(path);
    const auto id = reader.positiveId("id");
    // A segment that is no valid id, such as abc, skips the lookup and gets the same 404 as an
    // unknown user.
    const auto user = id ? core_.findUser(*id) : std::nullopt;
    if (!user) {
        Answer::text(res, pages_.page("Not found", "<p>No such user.</p>"), HTML, 404);
        return;
    }
    Answer::text(res,
                 pages_.page(user->nickname, "<h1>" + PageRenderer::escape(user->nickname) +
                                                 "</h1><p>ID: " + PageRenderer::escape(user->username) + "</p>"),
                 HTML);
}

} // namespace server

#include "corvaneengine/EncryptionRequest.hpp"

#include "corvaneengine/CorvaneEngine.hpp"

#include "platform/HttpService.hpp"
#include "protocol/FormFields.hpp"
#include "protocol/RequestEnvelope.hpp"

namespace corvaneengine {

std::string EncryptionRequest::encryptionKey = "-";

EncryptionRequest::EncryptionRequest(const std::string& url, const std::string& method, const nlohmann::json& params,
                                     ErrorHandler errorHandler, Callback callback)
{
    platform::HttpRequest request;
    if (!platform::HttpService::parseMethod(method, request.method)) {
        request.method = platform::HttpMethod::GET;
    }
    request.url = addressOf(url, method, nowMs());
    request.body = bodyOf(encryptionKey, params, CorvaneEngine::createUUID());
    request.contentType = platform::HttpService::FORM_CONTENT_TYPE;
    send(std::move(request), std::move(errorHandler), std::move(callback));
}

std::string EncryptionRequest::bodyOf(const std::string& key, const nlohmann::json& params, const std::string& seed)
{
    protocol::FormFields fields = fieldsOf(params);
    // The seed is ours alone: a caller's field of that name would be read as the seed.
    fields.remove(protocol::RequestEnvelope::SEED_FIELD);
    return protocol::RequestEnvelope::seal(key, fields, seed);
}

} // namespace corvaneengine

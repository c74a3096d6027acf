/*
 * Turns screen views and events into analytics hits and sends them by one of two routes. Both
 * public senders first refuse incomplete input, then look at useMeasurementProtocol: when it is
 * off, the hit goes to the installed HostBridge; when it is on, they build a field map and pass it
 * to send. That method adds the fields common to both hits, encodes the map and posts it, and the
 * HTTP answer picks which callback runs.
 */
#include "CommonSrc3/_common/GoogleAnalyticsManager.h"

#include <cstdio>

#include "CommonSrc3/_common/HostBridge.h"
#include "CommonSrc3/_common/PlatformManager.h"
#include "engine/media/HttpClient.h"
#include "qz_device_config.h"

// The null client is resolved in send on each call, so building the manager does not touch the
// engine's HttpClient.
GoogleAnalyticsManager::GoogleAnalyticsManager()
    : services_{qz::device_config::kAnalyticsTrackingId, qz::device_config::kAnalyticsAppName,
                qz::device_config::kAnalyticsEndpoint, nullptr} {}

std::string GoogleAnalyticsManager::encodeBody(const std::map<std::string, std::string>& fields) {
    std::string body;
    // The map iterates in key order, whatever order the fields were added in. For example, {t:
    // event, an: My Game} is joined as "an=My Game&t=event" and leaves the second loop as
    // "an=My%20Game&t=event".
    for (const auto& [key, value] : fields) {
        if (!body.empty()) {
            body += "&";
        }
        body += key + "=" + value;
    }
    std::string out;
    out.reserve(body.size());
    for (char c : body) {
        if (c == ' ') {
            out += "%20";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool GoogleAnalyticsManager::sendScreenviewHit(const std::string& clientId, const std::string& screenName,
                                               SentCallback onSent, std::function<void()> onFailed) {
    if (services_.trackingId.empty() || screenName.empty()) {
        return false;
    }
    // On the host route neither callback is ever called; true means only that the host was asked.
    if (!useMeasurementProtocol) {
        HostBridge::current()->sendHitScreenUsingGA(services_.trackingId, clientId, screenName);
        return true;
    }
    PlatformManager* platform = PlatformManager::getInstance();
    return send(clientId,
                {{"t", "screenview"},
                 {"an", services_.appName},
                 {"av", platform->getAppVersion()},
                 {"aid", platform->getAppBundleID()},
                 {"cd", screenName}},
                "screenview", std::move(onSent), std::move(onFailed));
}

bool GoogleAnalyticsManager::sendEventTracking(const std::string& clientId, const std::string& category,
                                               const std::string& action, const std::string& label,
                                               unsigned value, SentCallback onSent,
                                               std::function<void()> onFailed) {
    if (services_.trackingId.empty() || category.empty() || action.empty()) {
        return false;
    }
    if (!useMeasurementProtocol) {
        HostBridge::current()->sendEventUsingGA(services_.trackingId, clientId, category, action, label,
                                                static_cast<int>(value));
        return true;
    }
    std::map<std::string, std::string> fields{{"t", "event"}, {"ec", category}, {"ea", action}};
    // The value depends on the label here: with an empty label it is left out, while the host
    // route above passes both as they are.
    if (!label.empty()) {
        fields["el"] = label;
        // Sixteen bytes hold any 32-bit int: sign, ten digits and the terminating zero take
        // twelve.
        char number[16];
        std::snprintf(number, sizeof number, "%d", static_cast<int>(value));
        fields["ev"] = number;
    }
    return send(clientId, std::move(fields), "event", std::move(onSent), std::move(onFailed));
}

bool GoogleAnalyticsManager::send(const std::string& clientId, std::map<std::string, std::string> fields,
                                  const std::string& hitType, SentCallback onSent,
                                  std::function<void()> onFailed) {
    PlatformManager* platform = PlatformManager::getInstance();
    // An empty client id falls back to the device's id; onSent receives this resolved id, not the
    // caller's argument.
    const std::string cid = clientId.empty() ? platform->getDeviceUID() : clientId;
    fields["v"] = "1";
    fields["tid"] = services_.trackingId;
    fields["cid"] = cid;

    qz::HttpRequest request;
    request.method = qz::HttpRequest::Method::Post;
    request.url = services_.endpoint;
    if (const std::string agent = platform->getHttpUserAgent(); !agent.empty()) {
        request.headers.push_back("User-Agent: " + agent);
    }
    request.body = encodeBody(fields);
    qz::HttpClient* http = services_.http != nullptr ? services_.http : qz::HttpClient::getInstance();
    // The lambda owns copies of everything it reports, since the answer can come after this call
    // has returned and its arguments are gone.
    http->send(std::move(request), [tid = services_.trackingId, cid, hitType, onSent = std::move(onSent),
                                    onFailed = std::move(onFailed)](const qz::HttpResponse& response) {
        if (response.succeeded) {
            if (onSent) {
                onSent(tid, cid, hitType);
            }
        } else if (onFailed) {
            onFailed();
        }
    });
    return true;
}

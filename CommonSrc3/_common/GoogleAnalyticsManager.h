// Screen views and events for the analytics service, sent by its Measurement
// Protocol with the engine's HTTP client. Without a tracking id (the build's
// default) nothing is ever sent.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "CommonSrc3/_common/util/Singleton.h"

namespace qz {
class HttpClient;
}

class GoogleAnalyticsManager : public Singleton<GoogleAnalyticsManager> {
  public:
    using SentCallback =
        std::function<void(std::string trackingId, std::string clientId, std::string hitType)>;

    // The build's settings and the HTTP client; tests pass their own.
    struct Services {
        std::string trackingId;
        std::string appName;
        std::string endpoint;
        qz::HttpClient* http = nullptr;  // the engine's client when null
    };

    GoogleAnalyticsManager();
    void setServices(Services services) { services_ = std::move(services); }
    const Services& services() const { return services_; }

    // True when the report was sent off; the callbacks run on the main
    // thread with its answer. False without a tracking id or screen name.
    bool sendScreenviewHit(const std::string& clientId, const std::string& screenName, SentCallback onSent,
                           std::function<void()> onFailed);
    // False without a tracking id, category or action. The label and value
    // are sent only with a label.
    bool sendEventTracking(const std::string& clientId, const std::string& category,
                           const std::string& action, const std::string& label, unsigned value,
                           SentCallback onSent, std::function<void()> onFailed);

    // The request body of a hit: "key=value" pairs in key order joined with
    // "&", every blank written "%20".
    static std::string encodeBody(const std::map<std::string, std::string>& fields);

    bool useMeasurementProtocol = true;

  private:
    bool send(const std::string& clientId, std::map<std::string, std::string> fields,
              const std::string& hitType, SentCallback onSent, std::function<void()> onFailed);

    Services services_;
};

#include "CommonSrc3/_common/network/ServiceClient.h"

#include <algorithm>
#include <utility>

bool ServiceClient::readBool(const char* key, bool fallback) const {
    return services_.readBool ? services_.readBool(key, fallback) : fallback;
}

void ServiceClient::storeBool(const char* key, bool value) {
    if (services_.storeBool) {
        services_.storeBool(key, value);
    }
}

std::string ServiceClient::readString(const char* key, const std::string& fallback) const {
    return services_.readString ? services_.readString(key, fallback) : fallback;
}

void ServiceClient::flush() {
    if (services_.flush) {
        services_.flush();
    }
}

void ServiceClient::post(std::function<void()> fn) {
    if (services_.post) {
        services_.post(std::move(fn));
    } else {
        fn();
    }
}

void ServiceClient::load() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    if (hooks_.loadPlayerState) {
        hooks_.loadPlayerState();
    }
    if (hooks_.initAudioResource) {
        hooks_.initAudioResource();
    }
    firstRun_ = readBool(kFirstRunKey, true);
    reached_ = readBool(kReachedKey, false);
    // An empty version cannot be stored, so it marks values never stored.
    const std::string current = readString(kCurrentVersionKey, "");
    if (current.empty()) {
        ServiceAppValues defaults;
        if (hooks_.setDefaultAppInfo) {
            hooks_.setDefaultAppInfo(defaults);
        }
        storeAppValues(defaults);
        return;
    }
    values_.currentVersion = current;
    values_.minimumVersion = readString(kMinimumVersionKey, values_.minimumVersion);
    values_.rewardVideoOn = readBool(kRewardVideoKey, false);
}

void ServiceClient::start(std::function<void()> done) {
    load();
    if (started_) {
        if (done) {
            post(std::move(done));
        }
        return;
    }
    started_ = true;
    if (hooks_.init) {
        hooks_.init();
    }
    // Cleared only once the hook's work has ended: a start cut short before
    // then runs it again, and the work skips what it had already done.
    if (firstRun_ && (!hooks_.firstRun || hooks_.firstRun())) {
        finishFirstRun();
    }
    if (hooks_.ready) {
        hooks_.ready();
    }
    // The run report has no server to go to: it counts as skipped, with or
    // without a network, and the stored values stay as they are.
    if (done) {
        post(std::move(done));
    }
}

void ServiceClient::finishFirstRun() {
    if (!firstRun_) {
        return;
    }
    firstRun_ = false;
    storeBool(kFirstRunKey, false);
    flush();
}

void ServiceClient::storeAppValues(const ServiceAppValues& values) {
    values_ = values;
    if (services_.storeString) {
        services_.storeString(kCurrentVersionKey, values.currentVersion);
        services_.storeString(kMinimumVersionKey, values.minimumVersion);
    }
    storeBool(kRewardVideoKey, values.rewardVideoOn);
    flush();
}

void ServiceClient::storeReached(bool reached) {
    reached_ = reached;
    storeBool(kReachedKey, reached);
    flush();
}

void ServiceClient::dropExpiredPromotions() {
    std::erase_if(promotions_, [](const ServicePromotion& p) { return p.secondsLeft <= 0; });
}

bool ServiceClient::openFirstPromotion() {
    // The install pages are opened through the store, which the desktop has
    // not got.
    return false;
}

void ServiceClient::resetForTesting() {
    hooks_ = {};
    services_ = {};
    values_ = {};
    promotions_.clear();
    loaded_ = false;
    started_ = false;
    reached_ = false;
    firstRun_ = true;
}

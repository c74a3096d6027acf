// The account and notice service layer as the game sees it: one start
// operation run at start-up, the application values the service keeps on the
// device (current and minimum version, the rewarded-video switch, whether its
// server has ever answered, whether the first start is still to come), and
// the promotions of other apps that the main menu shows.
//
// There is no server yet: the run report is skipped, the values keep their
// stored or default state and the list of promotions stays empty. The
// storage and the game's hooks come in from above through Services and Hooks,
// so this layer knows neither the player's files nor the screens.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CommonSrc3/_common/util/Singleton.h"

// One promoted app: shown in the main menu while it applies.
struct ServicePromotion {
    std::string key;
    std::string imageUrl;
    int hintReward = 0;
    long secondsLeft = 0;  // until it expires; 0 or less means expired
};

// What the service delivers with its application values; the defaults are
// those of a device that has never reached the server.
struct ServiceAppValues {
    std::string currentVersion = "0.0.0";
    std::string minimumVersion = "0.0.0";
    bool rewardVideoOn = false;
};

class ServiceClient : public Singleton<ServiceClient> {
  public:
    // The game's hooks, called at fixed moments of the start. Empty ones are
    // skipped.
    struct Hooks {
        // Creates and loads the player's state objects (first use of the layer).
        std::function<void()> loadPlayerState;
        // Registers the game's sounds when the user record is loaded.
        std::function<void()> initAudioResource;
        // Fills the application values when none are stored yet.
        std::function<void(ServiceAppValues&)> setDefaultAppInfo;
        // Called first by start().
        std::function<void()> init;
        // The first start after installation. True when its work is done on
        // return; false when it goes on (the progress migration on its
        // worker), and the game calls finishFirstRun() once it has ended.
        // Until then the hook is called again at every start, so that work cut
        // short by a kill or a crash is taken up again.
        std::function<bool()> firstRun;
        // The service is up: the game signs in to its game services.
        std::function<void()> ready;
    };

    // Where the values are kept (the encrypted settings store) and how the
    // network and the main thread are reached. Empty members make the values
    // live in memory only, the network absent and posting run at once.
    struct Services {
        std::function<bool(const std::string& key, bool fallback)> readBool;
        std::function<void(const std::string& key, bool value)> storeBool;
        std::function<std::string(const std::string& key, const std::string& fallback)> readString;
        std::function<void(const std::string& key, const std::string& value)> storeString;
        std::function<void()> flush;
        std::function<bool()> networkAvailable;
        std::function<void(std::function<void()>)> post;
    };

    // Keys of the settings store.
    static constexpr const char* kFirstRunKey = "frun";
    static constexpr const char* kReachedKey = "jcons";
    static constexpr const char* kCurrentVersionKey = "svc.ver_cur";
    static constexpr const char* kMinimumVersionKey = "svc.ver_min";
    static constexpr const char* kRewardVideoKey = "svc.reward_video";

    ServiceClient() = default;

    // Both are taken before the first load(); later calls replace them.
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    void setServices(Services services) { services_ = std::move(services); }

    // The first use: the player state, the audio registration and the stored
    // application values (with their defaults when none are stored), in that
    // order. Later calls do nothing.
    void load();
    bool isLoaded() const { return loaded_; }

    // Loads when needed, calls init, the first-run hook while the first run
    // is not over (see Hooks::firstRun), ready, then reports the run when the network is
    // there. `done` is posted to the main thread once the report is over:
    // answered, failed or skipped. One start per process; a second call only
    // posts `done`.
    void start(std::function<void()> done);

    // The first run's work has ended: it is stored that the first start is
    // over, and the hook is not called again.
    void finishFirstRun();

    // The stored values.
    const ServiceAppValues& appValues() const { return values_; }
    bool isReached() const { return reached_; }
    bool isFirstRun() const { return firstRun_; }

    // What an answer of the server sets; stored at once. Tests use them to
    // stand for the server.
    void storeAppValues(const ServiceAppValues& values);
    void storeReached(bool reached);

    // Promotions that still apply, in the service's order.
    const std::vector<ServicePromotion>& promotions() const { return promotions_; }
    void setPromotions(std::vector<ServicePromotion> list) { promotions_ = std::move(list); }
    // Drops the promotions that have expired.
    void dropExpiredPromotions();
    // Opens the first promotion's install page; false when there is none or
    // nothing can open it (no store on this platform yet).
    bool openFirstPromotion();

    // Back to the state before load(): for tests.
    void resetForTesting();

  private:
    bool readBool(const char* key, bool fallback) const;
    void storeBool(const char* key, bool value);
    std::string readString(const char* key, const std::string& fallback) const;
    void flush();
    void post(std::function<void()> fn);

    Hooks hooks_;
    Services services_;
    ServiceAppValues values_;
    std::vector<ServicePromotion> promotions_;
    bool loaded_ = false;
    bool started_ = false;
    bool reached_ = false;
    bool firstRun_ = true;
};

/*
 * Makes, stores and recalls the installation id, and derives the device passphrase from it. The id
 * and a flag telling whether it is known to be on disk are function-local statics shared under one
 * mutex. The first request fills them from the user-default store or makes a new id; later
 * requests return the copy in memory. The device helpers build their key from that id and leave
 * the cipher work to AESEncrypt and AESDecrypt.
 */
#include "data/PlayerCrypto.h"

#include <sys/time.h>

#include <cstdio>
#include <mutex>
#include <random>

#include "data/AESCrypt.h"
#include "engine/platform/UserDefault.h"

namespace {

constexpr const char* kInstalledUIDKey = "saved.user.key";

// The store migration thread and the main thread may both ask for the id.
std::mutex& uidMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& cachedUID() {
    static std::string uid;
    return uid;
}

// The cached id is the one on the disk.
bool& cachedUIDKept() {
    static bool kept = false;
    return kept;
}

std::string makeInstalledUID() {
    timeval now{};
    ::gettimeofday(&now, nullptr);
    std::random_device seed;
    std::mt19937 rng(seed());
    std::uniform_int_distribution<unsigned long> pick(0, 99999);
    char buf[64];
    // Second 1700000000, microsecond 52311 and pick 42 give "1700000000.52311.00042"; only the
    // last part is padded with zeros.
    std::snprintf(buf, sizeof buf, "%d.%d.%05lu", static_cast<int>(now.tv_sec), static_cast<int>(now.tv_usec),
                  pick(rng));
    return buf;
}

}  // namespace

std::string readInstalledUID(qz::UserDefault& store) {
    const std::string passphrase = appPassphrase();
    // The key name is looked up in encrypted form, which works only because AESEncrypt gives the
    // same text for the same input.
    const std::string stored = store.getStringForKey(AESEncrypt(kInstalledUIDKey, passphrase), "");
    return stored.empty() ? std::string() : AESDecrypt(stored, passphrase);
}

std::string getInstalledUID() {
    std::lock_guard<std::mutex> lock(uidMutex());
    std::string& uid = cachedUID();
    if (!uid.empty()) {
        return uid;
    }
    qz::UserDefault* store = qz::UserDefault::getInstance();
    if (store->isUnreadable()) {
        // Caching the session id keeps it the same for the rest of the run, even if the store
        // becomes readable later.
        uid = makeInstalledUID();
        cachedUIDKept() = false;
        return uid;
    }
    uid = readInstalledUID(*store);
    cachedUIDKept() = !uid.empty();
    if (uid.empty()) {
        uid = makeInstalledUID();
        const std::string passphrase = appPassphrase();
        store->setStringForKey(AESEncrypt(kInstalledUIDKey, passphrase), AESEncrypt(uid, passphrase));
        cachedUIDKept() = store->flush();
    }
    return uid;
}

bool installedUIDIsKept() {
    // Fills the cache first, and must run before the lock is taken: getInstalledUID locks the same
    // non-recursive mutex.
    getInstalledUID();
    std::lock_guard<std::mutex> lock(uidMutex());
    bool& kept = cachedUIDKept();
    qz::UserDefault* store = qz::UserDefault::getInstance();
    // The store must hold this very id before a flush counts. A session id made while the file was
    // unreadable does not match, so it stays unkept.
    if (!kept && !store->isUnreadable() && readInstalledUID(*store) == cachedUID()) {
        kept = store->flush();
    }
    return kept;
}

void forgetInstalledUID() {
    std::lock_guard<std::mutex> lock(uidMutex());
    cachedUID().clear();
    cachedUIDKept() = false;
}

std::string getInstalledEncID() {
    return appPassphrase() + getInstalledUID();
}

std::string AESEncryptWithPassphrase(const std::string& text, const std::string& passphrase) {
    return AESEncrypt(text, passphrase);
}

std::string AESEncryptWithDevice(const std::string& text) {
    return AESEncrypt(text, getInstalledEncID());
}

std::string AESDecryptWithInstallation(const std::string& hexText, const std::string& installedUID) {
    std::string text = AESDecrypt(hexText, appPassphrase() + installedUID);
    // An empty result is the only sign of failure, so empty input is excluded here: it has nothing
    // to retry.
    if (!hexText.empty() && text.empty()) {
        text = AESDecrypt(hexText, installedUID);
    }
    return text;
}

std::string AESDecryptWithDevice(const std::string& hexText) {
    return AESDecryptWithInstallation(hexText, getInstalledUID());
}

std::string AESDecryptWithDevice(const std::vector<unsigned char>& hexBytes) {
    // The bytes are the characters of the hexadecimal text, not raw cipher bytes, so they are
    // copied one to one.
    return AESDecryptWithDevice(std::string(hexBytes.begin(), hexBytes.end()));
}

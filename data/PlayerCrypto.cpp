#include "data/PlayerCrypto.h"

#include <sys/stat.h>
#include <sys/time.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>

#include "CommonSrc3/_common/paths/PathManager.h"
#include "data/AESCrypt.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/UserDefault.h"

namespace {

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

std::string keptUIDPath() {
    return PathManager::getInstance()->getConfigPath() + kKeptUIDFileName;
}

bool writeKeptUID(const std::string& uid) {
    return qz::writeFileAtomically(keptUIDPath(), AESEncrypt(uid, appPassphrase()) + "\n");
}

}  // namespace

std::string readKeptUID(const std::string& path) {
    // A few dozen characters: anything else is not the copy.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 4096) {
        return std::string();
    }
    std::ifstream in(path, std::ios::binary);
    std::string hex((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!hex.empty() && std::isspace(static_cast<unsigned char>(hex.back()))) {
        hex.pop_back();
    }
    return hex.empty() ? std::string() : AESDecrypt(hex, appPassphrase());
}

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
        uid = makeInstalledUID();
        cachedUIDKept() = false;
        return uid;
    }
    // The settings keep the id, and a copy beside the state files keeps it
    // too: the state files are encrypted under it, so losing the settings
    // file alone must not make a new one.
    uid = readInstalledUID(*store);
    if (!uid.empty()) {
        cachedUIDKept() = true;
        if (readKeptUID(keptUIDPath()) != uid) {
            writeKeptUID(uid);
        }
        return uid;
    }
    const std::string passphrase = appPassphrase();
    uid = readKeptUID(keptUIDPath());
    if (!uid.empty()) {
        store->setStringForKey(AESEncrypt(kInstalledUIDKey, passphrase), AESEncrypt(uid, passphrase));
        store->flush();
        cachedUIDKept() = true;
        return uid;
    }
    // Found nowhere: a new installation, or one whose id is lost with both
    // files. State files left by the lost id no longer read; they are kept
    // aside by their next save, and the game says so.
    uid = makeInstalledUID();
    store->setStringForKey(AESEncrypt(kInstalledUIDKey, passphrase), AESEncrypt(uid, passphrase));
    const bool flushed = store->flush();
    cachedUIDKept() = writeKeptUID(uid) && flushed;
    return uid;
}

bool installedUIDIsKept() {
    getInstalledUID();
    std::lock_guard<std::mutex> lock(uidMutex());
    bool& kept = cachedUIDKept();
    qz::UserDefault* store = qz::UserDefault::getInstance();
    if (!kept && !store->isUnreadable() && readInstalledUID(*store) == cachedUID()) {
        kept = store->flush() && (readKeptUID(keptUIDPath()) == cachedUID() || writeKeptUID(cachedUID()));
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

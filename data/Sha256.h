// SHA-256 of a byte string, as lowercase hexadecimal. libcrypto computes it
// where the build links it; the browser's build, which has none, uses our own
// rounds (FIPS 180-4), which the tests hold to the published vectors and to
// libcrypto's output.
#pragma once

#include <string>

namespace qz {

std::string sha256Hex(const std::string& bytes);
// Our own rounds, whatever the build links: for the tests.
std::string ownSha256Hex(const std::string& bytes);

}  // namespace qz

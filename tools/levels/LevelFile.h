#pragma once
// The shipped level file: an SQLite database with the table
// S_DATA(gtype, num, data, data2) whose text columns hold the level strings
// encrypted with the build's passphrase.
#include <string>
#include <vector>

#include "tools/levels/LevelSource.h"

namespace qz::levels {

// Writes a fresh file (a temporary database renamed into place on success).
bool buildLevelFile(const std::string& path, const std::vector<SourceRow>& rows,
                    const std::string& passphrase, std::string& error);
// Every row of the file, decrypted, in file order.
bool readLevelFile(const std::string& path, const std::string& passphrase, std::vector<SourceRow>& rows,
                   std::string& error);

}  // namespace qz::levels

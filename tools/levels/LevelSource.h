#pragma once
// The committed level source: comment lines starting with '#', then one row
// per level, "gtype<TAB>num<TAB>data<TAB>data2", sorted by gtype then num.
#include <string>
#include <vector>

namespace qz::levels {

struct SourceRow {
    int gtype = 0;
    int num = 0;
    std::string data;
    std::string data2;
};

// False with a message naming the line when a row is malformed.
bool parseSource(const std::string& text, std::vector<SourceRow>& rows, std::string& error);
std::string formatSource(const std::vector<std::string>& header, const std::vector<SourceRow>& rows);

bool readTextFile(const std::string& path, std::string& text);
// Writes through a temporary file and a rename, so that a failed run never
// leaves half a file behind.
bool writeTextFile(const std::string& path, const std::string& text);

}  // namespace qz::levels

/*
 * Turns tab-separated level text into rows and back, and moves whole text files between disk and
 * strings. The parser and formatter never touch the disk, so the output of readTextFile can go to
 * parseSource, and that of formatSource to writeTextFile. Comment lines are dropped on parsing, so
 * a rewritten source keeps only the header the caller passes in.
 */
#include "tools/levels/LevelSource.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace qz::levels {
namespace {

// The whole field must be one number: "12" passes, while "12a", " 12", "+12" and a value too large
// for int fail.
bool toInt(const std::string& s, int& v) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    return ec == std::errc() && p == end && !s.empty();
}

}  // namespace

bool parseSource(const std::string& text, std::vector<SourceRow>& rows, std::string& error) {
    rows.clear();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> fields;
        size_t from = 0;
        for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1) {
            fields.push_back(line.substr(from, tab - from));
        }
        // The text after the last tab counts even when empty, so a row with an empty data2 still
        // has four fields.
        fields.push_back(line.substr(from));
        SourceRow row;
        if (fields.size() != 4 || !toInt(fields[0], row.gtype) || !toInt(fields[1], row.num)) {
            error = "line " + std::to_string(lineNo) + ": expected gtype, num, data, data2";
            return false;
        }
        row.data = fields[2];
        row.data2 = fields[3];
        rows.push_back(std::move(row));
    }
    return true;
}

std::string formatSource(const std::vector<std::string>& header, const std::vector<SourceRow>& rows) {
    std::string out;
    for (const std::string& h : header) {
        out += "# " + h + "\n";
    }
    for (const SourceRow& r : rows) {
        out += std::to_string(r.gtype) + "\t" + std::to_string(r.num) + "\t" + r.data + "\t" + r.data2 + "\n";
    }
    return out;
}

bool readTextFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    // An empty file sets the fail bit on ss, not on in, so it reads as empty text and succeeds.
    return !in.bad();
}

bool writeTextFile(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        // The flush brings a write error out here, while it can still be reported; the scope then
        // closes the file before the rename.
        if (!out || !(out << text) || !out.flush()) {
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace qz::levels

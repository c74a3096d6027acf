// The URL coding and the string helpers on any bytes. Encoding then decoding
// gives the text back; the helpers keep to their documented results.
#include <cstddef>
#include <cstdint>

#include "CommonSrc3/_common/util/NumberFormat.h"
#include "CommonSrc3/_common/util/StrUtil.h"
#include "CommonSrc3/_common/util/TimeUtil.h"
#include "CommonSrc3/_common/util/UrlCoding.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    qzfuzz::Input in(data, size);
    const uint8_t sep = in.byte();
    const int a = static_cast<int8_t>(in.byte());
    const int b = static_cast<int8_t>(in.byte());
    const std::string head = in.until('\n');
    const std::string text = in.remaining();

    // URL coding: decoding is never longer than its input and inverts encoding.
    const std::string encoded = URLencode(text);
    QZ_FUZZ_CHECK(URLdecode(encoded) == text);
    QZ_FUZZ_CHECK(URLdecode(text).size() <= text.size());
    QZ_FUZZ_CHECK(URLencode(text.c_str()) == URLencode(std::string(text.c_str())));
    URLdecode(text.c_str());

    // Pieces: n separators give n + 1 pieces, and joining them gives the text.
    const std::vector<std::string> tokens = StrUtil::getTokens(text, static_cast<char>(sep));
    std::string joined;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        joined += (i > 0 ? std::string(1, static_cast<char>(sep)) : std::string()) + tokens[i];
    }
    QZ_FUZZ_CHECK(joined == text);

    // Positions are inside the string or -1; the helpers take the text to
    // find as a C string, so it ends at its first zero byte.
    const int n = static_cast<int>(text.size());
    const bool findsNothing = head.c_str()[0] == '\0';
    for (int pos : {StrUtil::FindStrPos(text, head.c_str()), StrUtil::ReverseFindStrPos(text, head.c_str()),
                    StrUtil::FindCharPos(text, static_cast<char>(sep)),
                    StrUtil::ReverseFindCharPos(text, static_cast<char>(sep))}) {
        QZ_FUZZ_CHECK(pos == -1 || (pos >= 0 && pos < n) || (pos == n && findsNothing));
    }
    QZ_FUZZ_CHECK(StrUtil::Left(text, a).size() <= text.size());
    QZ_FUZZ_CHECK(StrUtil::Right(text, b).size() <= text.size());
    QZ_FUZZ_CHECK(StrUtil::Mid(text, a, b).size() <= text.size());
    QZ_FUZZ_CHECK(StrUtil::isPrefix(text, head) == (text.compare(0, head.size(), head) == 0));
    QZ_FUZZ_CHECK(StrUtil::ToLower(text).size() == text.size() &&
                  StrUtil::ToUpper(text).size() == text.size());
    QZ_FUZZ_CHECK(StrUtil::Trim(text).size() <= text.size());
    QZ_FUZZ_CHECK(StrUtil::TrimLeft(StrUtil::TrimRight(text)) == StrUtil::Trim(text));
    if (!head.empty()) {
        const std::string replaced = StrUtil::ReplaceString(text, head, "");
        QZ_FUZZ_CHECK(replaced.size() <= text.size());
    }
    // A replacement that holds what it replaces is not replaced again.
    if (!head.empty() && head.size() < 64) {
        std::size_t found = 0;
        for (std::size_t at = text.find(head); at != std::string::npos;
             at = text.find(head, at + head.size())) {
            ++found;
        }
        const std::string doubled = StrUtil::ReplaceString(text, head, head + head);
        QZ_FUZZ_CHECK(doubled.size() == text.size() + found * head.size());
    }
    StrUtil::isPostfix(text, head);
    StrUtil::IsOnlyAlphabet(text);
    const std::string ext = StrUtil::getExtention(text);
    QZ_FUZZ_CHECK(ext.size() <= text.size());
    StrUtil::getOnlyFileName(text);
    QZ_FUZZ_CHECK(StrUtil::removeExtention(text).size() <= text.size());

    // Digits grouped in threes: only commas are added.
    const std::string grouped = MAKECOMMASTR(text);
    std::string ungrouped;
    for (char c : grouped) {
        if (c != ',') {
            ungrouped += c;
        }
    }
    if (text.find(',') == std::string::npos) {
        QZ_FUZZ_CHECK(ungrouped == text);
    }

    // A date of the wrong form gives "", a date gives eight digits.
    const std::string next = __getNextDayStr(head);
    QZ_FUZZ_CHECK(next.empty() || next.size() == 8);
    __getDuration(head.c_str());
    secondsToString(static_cast<long long>(a) * 1000003LL * b, (sep & 1) != 0);
    return 0;
}

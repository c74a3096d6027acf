// An opaque colour as three bytes, the form the catalogue's tables use; the
// engine converts it to its own colour type where it draws.
#pragma once

struct Color3B {
    unsigned char r;
    unsigned char g;
    unsigned char b;

    friend constexpr bool operator==(const Color3B&, const Color3B&) = default;
};

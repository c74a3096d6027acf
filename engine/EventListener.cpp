/*
 * Translates key codes to their script names and back through one table, so both directions agree,
 * and creates the four kinds of listener as autoreleased objects.
 */
#include "engine/EventListener.h"

#include <array>
#include <cctype>
#include <utility>

namespace qz {

namespace {

// Names here must be lower case: keyCodeForName folds only its argument before comparing. Unknown
// has no row, so its name comes out empty.
constexpr std::array<std::pair<KeyCode, std::string_view>, 13> kKeyNames{{
    {KeyCode::Back, "back"},
    {KeyCode::Enter, "enter"},
    {KeyCode::Space, "space"},
    {KeyCode::Left, "left"},
    {KeyCode::Right, "right"},
    {KeyCode::Up, "up"},
    {KeyCode::Down, "down"},
    {KeyCode::Menu, "menu"},
    {KeyCode::Tab, "tab"},
    {KeyCode::BackTab, "shift-tab"},
    {KeyCode::H, "h"},
    {KeyCode::R, "r"},
    {KeyCode::Y, "y"},
}};

}  // namespace

std::string_view keyCodeName(KeyCode key) {
    for (const auto& [code, name] : kKeyNames) {
        if (code == key) {
            return name;
        }
    }
    return {};
}

KeyCode keyCodeForName(std::string_view name) {
    for (const auto& [code, known] : kKeyNames) {
        if (known.size() != name.size()) {
            // Equal lengths keep known[i] in range below, and an empty name matches no row.
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            // The cast matters because std::tolower is undefined for negative char values.
            // "Shift-Tab" folds to "shift-tab" and gives BackTab.
            same = std::tolower(static_cast<unsigned char>(name[i])) == known[i];
        }
        if (same) {
            return code;
        }
    }
    return KeyCode::Unknown;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return createAutoreleased<EventListenerTouchAllAtOnce>();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAutoreleased<EventListenerKeyboard>();
}

EventListenerMouse* EventListenerMouse::create() {
    return createAutoreleased<EventListenerMouse>();
}

}  // namespace qz

/*
 * Turns the command line into a LaunchOptions record, with one shared instance offered through
 * Current. Parse walks the arguments once, from left to right, writing each recognised option into
 * the record it is given and stopping at the first problem with a message in error. Options that
 * are not given keep the defaults from the struct, and a repeated option keeps its last value.
 */
#include "game/startup/LaunchOptions.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "protocol/HostPort.h"

namespace game {

LaunchOptions& LaunchOptions::Current() {
    // Created on the first call and shared by all later ones, so a change made through the
    // returned reference is seen everywhere.
    static LaunchOptions options;
    return options;
}

const char* LaunchOptions::Usage() {
    return "usage: carrom [--scene NAME] [--headless] [--frames N] [--screenshot PATH] [--autoplay]\n"
           "              [--data-dir DIR] [--directory-url URL] [--relay HOST:PORT] [--seed N]\n"
           "              [--store-url URL] [--script FILE]\n";
}

namespace {
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    // Accepts the text only if all of it is one number that fits T. "12x" stops at the x and fails
    // the end check, while an empty or overflowing text fails through ec. Leading spaces and a
    // plus sign are refused too.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

// On false, options read before the bad one have already been written to out, so a caller should
// not treat it as untouched.
bool LaunchOptions::Parse(int argc, char** argv, LaunchOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument as the value and moves i past it, which is why i is captured by
        // reference. Whatever follows is taken, even another flag: "--scene --headless" sets the
        // scene to "--headless".
        auto value = [&](std::string& dest) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            dest = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--autoplay") {
            out.autoplay = true;
        } else if (arg == "--scene") {
            if (!value(out.scene)) return false;
        } else if (arg == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (arg == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (arg == "--directory-url") {
            if (!value(out.directoryUrl)) return false;
        } else if (arg == "--store-url") {
            if (!value(out.storeUrl)) return false;
        } else if (arg == "--script") {
            if (!value(out.script)) return false;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            // "-5" parses as a number and is refused by the second test, so the default of -1
            // stands only when the option is absent.
            if (!ParseNumber(v, out.frames) || out.frames < 0) {
                error = "--frames needs a non-negative number, got '" + v + "'";
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            // Parsed into a local first, so the optional seed stays unset unless a valid number
            // was given.
            uint64_t seed = 0;
            if (!ParseNumber(v, seed)) {
                error = "--seed needs a number, got '" + v + "'";
                return false;
            }
            out.seed = seed;
        } else if (arg == "--relay") {
            if (!value(v)) return false;
            auto relay = carrom::protocol::ParseHostPort(v);
            if (!relay) {
                error = "--relay needs HOST:PORT, got '" + v + "'";
                return false;
            }
            out.relayHost = relay->host;
            out.relayPort = relay->port;
        } else if (arg == "--help" || arg == "-h") {
            // Help also ends parsing with false; the text "help" lets the caller tell it from a
            // real mistake.
            error = "help";
            return false;
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return false;
        }
    }
    return true;
}

}  // namespace game

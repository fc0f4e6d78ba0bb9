#pragma once

namespace carrom {

// A world position as the rules pass it along (they never compute with it).
struct Point3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend bool operator==(const Point3&, const Point3&) = default;
};

}  // namespace carrom

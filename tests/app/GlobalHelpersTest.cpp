/*
 * Checks free helper functions: number formatting, the archive path, angle conversions, and the
 * point where a ray meets a rectangle.
 */
#include "app/Global.h"
#include <cmath>
#include <gtest/gtest.h>

TEST(GlobalHelpers, FormatThousands)
{
    struct Case { int value; const char* text; };
    // The cases cover 999 and 1000, zero, negatives, and INT_MIN, whose magnitude does not fit in
    // an int.
    for (Case c : {Case{1234567, "1,234,567"}, Case{1000, "1,000"}, Case{999, "999"}, Case{100, "100"},
                   Case{0, "0"}, Case{100000, "100,000"}, Case{-100, "-100"}, Case{-100000, "-100,000"},
                   Case{-123456789, "-123,456,789"}, Case{-1000, "-1,000"}, Case{-2147483647 - 1, "-2,147,483,648"}})
        EXPECT_EQ(formatThousands(c.value, ","), c.text);
    EXPECT_EQ(formatThousands(-1234567, ". "), "-1. 234. 567") << "a separator of more than one character";
    EXPECT_EQ(getDataArchivePath(), "./KRT.dat");
}

TEST(GlobalHelpers, Angles)
{
    // The difference wraps to the short way round: 6.2 - 0.1 = 6.1, less 2 pi, is about -0.1832.
    EXPECT_NEAR(angleDifference(0.1f, 6.2f), -0.1832f, 1e-3);
    EXPECT_NEAR(angleDifference(6.2f, 0.1f), 0.1832f, 1e-3);
    EXPECT_NEAR(angleDifference(1.0f, 2.0f), 1.0f, 1e-5);
    EXPECT_NEAR(angleDifference(1.0f, 1.0f + 6.2831853f), 0.0f, 1e-5);
    Vector3 v = vectorFromAngle(3.14159265f / 2);
    EXPECT_NEAR(v.x, 0.0f, 1e-6);
    EXPECT_NEAR(v.y, 1.0f, 1e-6);
    // Pitches stay within ±1.2, less than a quarter turn, and yaws within ±3.0, so both must come
    // back from the vector unchanged.
    for (float yaw : {-2.5f, -0.3f, 0.0f, 1.2f, 3.0f})
        for (float pitch : {-1.2f, 0.0f, 0.7f}) {
            Vector3 d = vectorFromYawPitch(yaw, pitch);
            EXPECT_NEAR(d.x * d.x + d.y * d.y + d.z * d.z, 1.0f, 1e-5);
            float y2, p2;
            yawPitchFromVector(d.x, d.y, d.z, &y2, &p2);
            EXPECT_NEAR(y2, yaw, 1e-4) << yaw << " " << pitch;
            EXPECT_NEAR(p2, pitch, 1e-4);
        }
    Vector3 ahead = vectorFromYawPitch(0, 0);
    EXPECT_NEAR(ahead.z, -1.0f, 1e-6);
}

TEST(GlobalHelpers, RayToRectEdge)
{
    const float PI = 3.14159265f;
    struct Case { float angle; float x; float y; };
    // From the centre of a 800x600 field (y up: top 300, bottom -300).
    const Case cases[] = {{0, 400, 0}, {PI / 2, 0, 300}, {PI, -400, 0}, {-PI / 2, 0, -300},
                          {PI / 4, 300, 300}, {-3 * PI / 4, -300, -300}, {3 * PI, -400, 0}};
    for (const Case& c : cases) {
        // π/4 reaches the top edge at x = 300 before the right edge at 400, 3π lands like π on the
        // left edge, and z passes through as 7.
        Vector3 p = rayToRectEdge(0, 0, 7, c.angle, -400, 300, 400, -300);
        EXPECT_NEAR(p.x, c.x, 1e-2) << c.angle;
        EXPECT_NEAR(p.y, c.y, 1e-2) << c.angle;
        EXPECT_EQ(p.z, 7);
    }
}

// sensor_panel: the captured panel of the built-in configuration. The reported lines are
// exact; every number is checked against double arithmetic on the configured values within
// its printed precision (half a last digit plus the fixed-point error).
#include "support/capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

TEST(SensorPanel, ReportsBadValuesAndPrintsTheCalibratedPanel) {
    const std::vector<std::string> lines =
        qx_test::split_lines(qx_test::read_capture("sensor_panel"));
    ASSERT_GE(lines.size(), 15u);
    EXPECT_EQ(lines[0], "line 5: '40000' is out of range, ignored");
    EXPECT_EQ(lines[1], "line 7: '1,5' is not a number, ignored");
    EXPECT_EQ(lines[2], "gain 1.2500  offset -0.3000  alarm 85.50"); // -0.3 rounds back
    EXPECT_EQ(lines[3], "tilt 12.5 deg, vertical share 0.97629");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "   raw   calibrated  vertical  alarm");

    const double raw[] = {12.5, 40.2, 68.1, 71.75, -3.3, 0.004, 90.1};
    const double share = std::cos(12.5 * M_PI / 180.0);
    double sum = 0;
    for (int i = 0; i < 7; ++i) {
        double r, cal, vert;
        char flag[8];
        ASSERT_EQ(std::sscanf(lines[6 + i].c_str(), "%lf %lf %lf %7s", &r, &cal, &vert, flag), 4)
            << lines[6 + i];
        const double want = raw[i] * 1.25 - 0.3;
        sum += want;
        EXPECT_NEAR(r, raw[i], 0.0005);
        EXPECT_NEAR(cal, want, 0.0051) << lines[6 + i];
        EXPECT_NEAR(vert, want * share, 0.0052) << lines[6 + i];
        EXPECT_EQ(std::string(flag), want > 85.5 ? "HIGH" : "-") << lines[6 + i];
    }
    EXPECT_EQ(lines[13], "");
    double mean;
    ASSERT_EQ(std::sscanf(lines[14].c_str(), "mean %lf over 7 samples", &mean), 1) << lines[14];
    EXPECT_NEAR(mean, sum / 7, 0.0006);
}

} // namespace

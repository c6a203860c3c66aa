// growth_table: the captured report against the rows, summaries and layout it must print.
#include "qx_math.h"
#include "support/capture.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Checks a captured text report in three passes: its fixed frame, the input column and length of
// each table, and a few lines in full. SetUp reloads the capture for each test, so the tests share
// no state and can run in any order. They walk the split lines with find, passing an index beyond
// the previous match, so a block that is present but out of order fails like a missing one.
class GrowthTable : public ::testing::Test {
  protected:
    void SetUp() override {
        text = qx_test::read_capture("growth_table");
        lines = qx_test::split_lines(text);
        // A fatal failure here makes GoogleTest skip the test body, which lets the tests read
        // lines[0] without a check of their own.
        ASSERT_FALSE(lines.empty());
    }

    // Index of the first line equal to `line` at or after `from`, or -1.
    int find(const std::string& line, int from = 0) const {
        // The comparison covers the whole line, trailing blanks included; a start at or past the
        // end simply yields -1.
        for (int i = from; i < (int)lines.size(); ++i)
            if (lines[i] == line) return i;
        return -1;
    }

    // Kept next to the split lines because the footer check needs the final newline, which
    // splitting takes away.
    std::string text;
    std::vector<std::string> lines;
};

const std::string kRule40 = "========================================";

const std::string kLogHeader = "  input    "
                               "| QX_log2      ref_log2     err%     "
                               "| QX_ln        ref_ln       err%     "
                               "| QX_log10     ref_log10    err%    ";
const std::string kExpHeader = "  input    "
                               "| QX_pow2      ref_pow2     err%     "
                               "| QX_EXP       ref_exp      err%     "
                               "| QX_POW10     ref_pow10    err%    ";
// The last group is one dash shorter than the others: no blank and bar follow it.
const std::string kThreeRule = "  ---------"
                               "+------------------------------------"
                               "+------------------------------------"
                               "+-----------------------------------";
const std::string kSqrtHeader = "  input      | QX_sqrt        ref_sqrt       err%    ";
const std::string kSqrtRule = "  -----------+---------------------------------------";

TEST_F(GrowthTable, BannerSectionsAndFooter) {
    // The three escaped bytes are the UTF-8 form of the dash, and the version is joined in from
    // the macro at compile time.
    EXPECT_EQ(lines[0],
              "QX_Math \xE2\x80\x94 Log / Exp / Sqrt Curves  (v" QX_MATH_VERSION ", radix=16)");
    // Each section: empty line, rule, indented title, rule, empty line, header, rule.
    int at = 0;
    for (const auto& [title, header, rule] :
         {std::tuple{"  Log functions (input > 0)", kLogHeader, kThreeRule},
          std::tuple{"  Exp functions (input -3.0 to 3.0)", kExpHeader, kThreeRule},
          std::tuple{"  Square root (QX_sqrt)", kSqrtHeader, kSqrtRule}}) {
        const int t = find(title, at);
        // One bound covers both a missing title (-1) and one too near the top for the reads at t -
        // 2 and t - 1.
        ASSERT_GE(t, 2) << title;
        EXPECT_EQ(lines[t - 2], "");
        EXPECT_EQ(lines[t - 1], kRule40);
        EXPECT_EQ(lines[t + 1], kRule40);
        EXPECT_EQ(lines[t + 2], "");
        EXPECT_EQ(lines[t + 3], header); // ends in blanks: the last field is padded to 8
        EXPECT_EQ(lines[t + 4], rule);
        at = t + 5;
    }
    // The report ends with an empty line and the footer.
    ASSERT_GE(text.size(), 13u);
    // 13 is the 11 characters of the footer plus the newline on either side; the size check above
    // keeps the subtraction from wrapping.
    EXPECT_EQ(text.substr(text.size() - 13), "\n--- end ---\n");
    EXPECT_EQ(lines[lines.size() - 2], "");
}

TEST_F(GrowthTable, RowCountsAndInputColumns) {
    // One row per point in the listed order, then an empty line and the summaries.
    const std::vector<std::vector<std::string>> inputs = {
        {"0.2500  ", "0.5000  ", "1.0000  ", "1.5000  ", "2.0000  ", "3.0000  ", "5.0000  ",
         "7.0000  ", "10.0000 "},
        {"-3.00   ", "-2.50   ", "-2.00   ", "-1.50   ", "-1.00   ", "-0.50   ", "0.00    ",
         "0.50    ", "1.00    ", "1.50    ", "2.00    ", "2.50    ", "3.00    "},
        {"0.2500    ", "0.5000    ", "1.0000    ", "2.0000    ", "3.0000    ", "4.0000    ",
         "5.0000    ", "7.0000    ", "9.0000    ", "10.0000   ", "16.0000   ", "25.0000   ",
         "50.0000   ", "64.0000   ", "100.0000  "}};
    const std::vector<std::string> rules = {kThreeRule, kThreeRule, kSqrtRule};
    const std::vector<int> summaries = {3, 3, 1};
    int at = 0;
    for (size_t t = 0; t < inputs.size(); ++t) {
        // A missing rule gives -1 + 1 = 0, which the next assertion rejects; otherwise this is the
        // first data row.
        int row = find(rules[t], at) + 1;
        ASSERT_GT(row, 0);
        for (const auto& in : inputs[t]) {
            ASSERT_LT(row, (int)lines.size());
            // The prefix is the indent, the padded label and the bar: 2 + 8 + 3 = 13 characters
            // for "0.2500  ".
            EXPECT_EQ(lines[row].substr(0, 2 + in.size() + 3), "  " + in + " | ") << row;
            ++row;
        }
        // Row now stands just past the last expected input, so a surplus row would show up here.
        EXPECT_EQ(lines[row], "");
        for (int s = 1; s <= summaries[t]; ++s)
            EXPECT_NE(lines[row + s].find("max |err|: "), std::string::npos) << row + s;
        // The first two tables share the same rule text, so the next search must start below this
        // one.
        at = row;
    }
}

TEST_F(GrowthTable, ListedRowsAndSummaries) {
    // Entries follow report order but need not be adjacent. The -0.818% of the 10^-3 row
    // reappears, unsigned and with one more digit, as the 0.8179% maximum.
    const char* expected[] = {
        // Logarithms: exact results against negative references print a negative zero error;
        // the row of 1.0 takes the zero-reference branch in all three columns.
        "  0.2500   |    -2.000000    -2.000000  -0.000% |    -1.386292    -1.386294  -0.000% |"
        "    -0.602066    -0.602060   0.001%",
        "  1.0000   |     0.000000     0.000000   0.000% |     0.000000     0.000000   0.000% |"
        "     0.000000     0.000000   0.000%",
        "  QX_log2   max |err|: 0.0003%   avg |err|: 0.0001%   (9 points)",
        "  QX_ln     max |err|: 0.0021%   avg |err|: 0.0004%   (9 points)",
        "  QX_log10  max |err|: 0.0027%   avg |err|: 0.0010%   (9 points)",
        // Exponentials: the coarse radix-16 step on 10^-3.
        "  -3.00    |     0.125000     0.125000   0.000% |     0.049774     0.049787  -0.026% |"
        "     0.000992     0.001000  -0.818%",
        "  QX_POW10  max |err|: 0.8179%   avg |err|: 0.0789%   (13 points)",
        // Square root.
        "  2.0000     |       1.414215       1.414214   0.000%",
        "  QX_sqrt   max |err|: 0.0003%   avg |err|: 0.0000%   (15 points)",
    };
    int at = 0;
    for (const char* line : expected) {
        const int i = find(line, at);
        ASSERT_GE(i, 0) << "missing or out of order: \"" << line << "\"";
        at = i + 1;
    }
    // The exponential row of 1.00 ends with the 10^1 columns.
    const int one = find(kExpHeader);
    ASSERT_GE(one, 0);
    bool found = false;
    for (int i = one; i < (int)lines.size(); ++i) {
        // With position 0, rfind acts as a starts-with test. The blanks after 1.00 keep it from
        // matching a label such as 1.0000.
        if (lines[i].rfind("  1.00     | ", 0) == 0) {
            // Only the last column group is compared: 0.000122 / 10 is 0.00122%, printed as
            // 0.001%.
            const std::string tail = "    10.000122    10.000000   0.001%";
            ASSERT_GE(lines[i].size(), tail.size());
            EXPECT_EQ(lines[i].substr(lines[i].size() - tail.size()), tail);
            found = true;
            break;
        }
    }
    // Without this, a report lacking the row would leave the loop unnoticed and pass.
    EXPECT_TRUE(found);
}

} // namespace

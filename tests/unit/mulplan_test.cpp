// The multiplication planner: which constants become a shift with up to three adds
// or subtracts of the multiplicand, and which are left to mulu and muls.
#include <cstdint>

#include <gtest/gtest.h>

#include "codegen/codegen.h"

namespace tavik {
namespace {

struct Mulcase {
    std::uint32_t k;
    bool planned;
    std::uint8_t shift;
    bool add;  // only looked at when count is not 0
    std::uint32_t count;
};

const Mulcase mulcases[] = {
    {1, true, 0, false, 0},      // 2^0: the shift count 0, which writes nothing
    {2, true, 1, false, 0},      // add.l d0,d0
    {3, true, 1, true, 1},       // 2 + 1 (4 - 1 costs more)
    {4, true, 2, false, 0},
    {5, true, 2, true, 1},       // 4 + 1 (8 - 3 costs more)
    {6, true, 2, true, 2},       // 4 + 2 (8 - 2 costs more)
    {7, true, 3, false, 1},      // 8 - 1 (4 + 3 costs more)
    {9, true, 3, true, 1},       // 8 + 1
    {10, true, 3, true, 2},      // 8 + 2
    {11, true, 3, true, 3},      // 8 + 3
    {12, false, 0, false, 0},    // 16 - 4 and 8 + 4 are out of reach
    {13, true, 4, false, 3},     // 16 - 3
    {14, true, 4, false, 2},     // 16 - 2
    {15, true, 4, false, 1},     // 16 - 1
    {17, true, 4, true, 1},      // 16 + 1
    {20, false, 0, false, 0},
    {24, false, 0, false, 0},
    {1024, true, 10, false, 0},  // lsl.l #8 and lsl.l #2
    {65535, true, 16, false, 1}, // 65536 - 1
    {65536, true, 16, false, 0}, // the largest power tried
    {65537, false, 0, false, 0}, // beyond 65536: no power is tried
    {131072, false, 0, false, 0},
    {0, false, 0, false, 0},
    {0xFFFFFFFDu, false, 0, false, 0},  // a large '$' constant compares unsigned
};

TEST(Planmul, ConstantsAndTheirSequences) {
    for (const Mulcase& c : mulcases) {
        SCOPED_TRACE(::testing::Message() << "k = " << c.k);
        std::uint8_t shift = 99;
        bool add = false;
        std::uint32_t count = 99;
        const bool planned = planmul(c.k, shift, add, count);
        ASSERT_EQ(planned, c.planned);
        if (!planned) continue;
        EXPECT_EQ(shift, c.shift);
        EXPECT_EQ(count, c.count);
        if (c.count != 0) {
            EXPECT_EQ(add, c.add);
        }
    }
}

// What a plan computes must be k: (x << shift) plus or minus count copies of x.
TEST(Planmul, EveryPlanMultipliesByItsConstant) {
    for (std::uint32_t k = 0; k <= 70000; ++k) {
        std::uint8_t shift = 0;
        bool add = false;
        std::uint32_t count = 0;
        if (!planmul(k, shift, add, count)) continue;
        SCOPED_TRACE(::testing::Message() << "k = " << k);
        ASSERT_LE(shift, 16);
        ASSERT_LE(count, 3u);
        const std::int64_t power = std::int64_t{1} << shift;
        ASSERT_EQ(add ? power + count : power - count, k);
    }
}

}  // namespace
}  // namespace tavik

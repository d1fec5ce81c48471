// Block labels and levels: the first block of the run takes label 1, every later one
// the next number, with no 16-bit wrap and no limit on the nesting depth.
#include <string>

#include "codegen/codegen.h"
#include "support.h"

namespace tavik::test {
namespace {

// Drives newblock directly on a fresh context, then checks the same numbering in the output of a
// complete run. Each newblock call stores the current Lcount in Blkstack at the block's level and
// advances Lcount, so Lcount is the label the next block will take. The direct tests never close a
// block, so every call without Elseflag goes one level deeper.
TEST(Newblock, TheFirstBlockOnlyRecordsThatItWasOpened) {
    Textcx t("");
    Context& cx = t.cx;
    newblock(cx);
    EXPECT_TRUE(cx.blk.Newblockseen);
    EXPECT_EQ(cx.blk.Blklevel, 1);
    EXPECT_EQ(cx.blk.Blkstack[1], 1u);
    EXPECT_EQ(cx.blk.Lcount, 2u);
    newblock(cx);
    EXPECT_EQ(cx.blk.Blklevel, 2);
    EXPECT_EQ(cx.blk.Blkstack[2], 2u);
    EXPECT_EQ(cx.blk.Lcount, 3u);
}

TEST(Newblock, AnElsePartStaysAtItsLevel) {
    Textcx t("");
    Context& cx = t.cx;
    newblock(cx);
    // With Elseflag set, the next block replaces the entry at level 1 instead of opening level 2:
    // label 1 gives way to label 2.
    cx.L.Elseflag = true;
    newblock(cx);
    EXPECT_EQ(cx.blk.Blklevel, 1);
    EXPECT_EQ(cx.blk.Blkstack[1], 2u);
    EXPECT_EQ(cx.blk.Lcount, 3u);
}

TEST(Newblock, LabelsGoOnPast65535) {
    Textcx t("");
    Context& cx = t.cx;
    newblock(cx);
    // Moves the counter to the 16-bit limit, so the next two blocks take 65535 and 65536.
    cx.blk.Lcount = 65535;
    newblock(cx);
    newblock(cx);
    EXPECT_EQ(cx.blk.Blkstack[2], 65535u);
    EXPECT_EQ(cx.blk.Blkstack[3], 65536u);
    EXPECT_EQ(cx.blk.Lcount, 65537u);
}

TEST(Newblock, LevelsGoOnPast27) {
    Textcx t("");
    Context& cx = t.cx;
    for (int i = 0; i < 40; ++i) newblock(cx);
    EXPECT_EQ(cx.blk.Blklevel, 40);
    EXPECT_EQ(cx.blk.Blkstack[40], 40u);
    EXPECT_EQ(cx.blk.Blkstack[28], 28u);
}

// A whole run of more blocks than 16 bits can number.
TEST(Blocks, ARunOfMoreThan65535Blocks) {
    Scratchdir dir;
    const auto table = slurp(TAVIK_FUNCS);
    ASSERT_TRUE(table) << TAVIK_FUNCS;
    spill("funcs", *table);
    // Five blocks more than 65535, so labels continue on the far side of the limit.
    constexpr int N = 65540;
    std::string src;
    for (int i = 0; i < N; ++i) src += "\td0 = d1 {\r\n\tnop\r\n\t}\r\n";
    spill("many.s", src);
    Fakeos os;
    const Runresult r = runtavik(os, {"tavik", "many.s"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.console, BANNER);
    const auto out = slurp("many.asm");
    ASSERT_TRUE(out);
    const std::string block = "\t\tcmp.l\td1,d0\r\n\t\tbne\t\t_l65536\r\n\t\tnop\r\n_l65536\r\n"
                              "\t\tcmp.l\td1,d0\r\n\t\tbne\t\t_l65537\r\n";
    EXPECT_NE(out->find(block), std::string::npos);
    const std::string last = "\t\tbne\t\t_l65540\r\n\t\tnop\r\n_l65540\r\n";
    ASSERT_GE(out->size(), last.size());
    EXPECT_EQ(out->substr(out->size() - last.size()), last);
    // A 16-bit counter would give block 65536 the label 0.
    EXPECT_EQ(out->find("_l0\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tavik::test

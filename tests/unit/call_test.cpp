// Calls through a system-call table of the test's own, for entries the sample table
// does not have.
#include "support.h"

namespace tavik::test {
namespace {

// A table line: the name, its NUL and the numbers.
std::string entry(const std::string& name, const std::string& nums) {
    return name + std::string(1, '\0') + nums + " \r\n";
}

// A selector code without a selector value is an illegal argument: nothing is pushed
// for it, and the call is written as for any error found before the arguments.
TEST(Selector, ACodeWithoutAValueIsCode1) {
    Scratchdir dir;
    Fakeos os;
    spill("funcs", entry("Known", "0 64 161") + entry("Odd", "0 63 163 2"));
    spill("t.s", "main() {\r\n\tOdd(5)\r\n\tKnown()\r\n}\r\n");
    const Runresult r = runtavik(os, {"tavik", "t.s"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console, std::string(BANNER) + "Odd(5)\n    line 2  Illegal argument / Label not found\n");
    EXPECT_TRUE(sametext(slurp("t.asm"),
                         "\t\talign\t2\r\nmain:\r\n\r\n"
                         "\t\tlink\ta6,#0\r\n\r\n"
                         "\t\ttrap\t#15\r\n\t\tdc.w\t41023\t;Odd\r\n"
                         "\t\tmove.w\t#2305,-(a7)\r\n"
                         "\t\ttrap\t#15\r\n\t\tdc.w\t41024\t;Known\r\n"
                         "\t\taddq.w\t#2,a7\r\n"
                         "\r\n\t\tunlk\ta6\r\n\t\trts\r\n"));
}

}  // namespace
}  // namespace tavik::test

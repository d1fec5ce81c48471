// The arithmetic, logical and shift operators.
#include "codegen/codegen.h"

namespace tavik {

void genaddsub(Context&) {}
void genandor(Context&) {}
void geneor(Context&) {}
void genshift(Context&) {}
void genmul(Context&) {}
void gendiv(Context&) {}

}  // namespace tavik

namespace tavik {
void arithseq(Context&) {}
}  // namespace tavik

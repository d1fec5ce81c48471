/* cpart.c: the C half of interop.s, for m68k-linux-gnu-gcc -m68000 -ffixed-a5.
 * a5 is left to tavik: it holds the base of tavik's globals whenever tavik code
 * runs, so the C code must never use it. */

/* Called from tavik: every argument is a long on the stack, the first one on
 * top, and the caller takes them off again; the result comes back in d0. */
int weighted(int value, int weight)
{
    return (value << weight) + 1;
}

/* Calls triple, a function written in tavik, like any C function. */
int triple(int n);

int triple_plus(int n)
{
    return triple(n) + 1;
}

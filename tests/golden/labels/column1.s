; A column-1 word is a code label with its colon unless dc, ds, dcb or equ follows (BYTES, WORD12 and Word are labels); a comment behind it gets its own line
start   move.l  d0,d1
loop1:
loop2
wait3:  subq.l  #1,d0
        bne     wait3
BYTES   nop
WORD12  nop
Word    nop
done:   ; all done
last	;last one
        rts
tab:    dc.w    1,2,3
buf     ds.b    20
blk     dcb.w   4,0
MAX     equ     10
SIZE    EQU     4
count   set     5

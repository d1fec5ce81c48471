; A source of comments and empty lines only: written through unchanged.

* A star in column 1 begins a comment as well.
;	TABs, blanks  and	punctuation: d0 = #1, (a0)+ { } "x" 'y'


*
; the last line

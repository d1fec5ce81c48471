; A '}' that closes nothing, in column 1 or after blanks, is a brace mismatch writing nothing; its report shows the last instruction field reached
}
start   move.l  d0,d1
}  ; closes nothing
loop:
; a comment

next ; label and comment
}
   }
   } else {
   here:
}
        rts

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

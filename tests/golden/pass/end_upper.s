        moveq   #1,d0
        ifne    1
        nop
        endc
        rts
        END
        nop
lost    move.l  d0,d1
}

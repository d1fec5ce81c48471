; 'END' ends the translation after conditional directives passed through; a label and a '}' behind it are never read
        moveq   #1,d0
        ifne    1
        nop
        endc
        rts
        END
        nop
lost    move.l  d0,d1
}

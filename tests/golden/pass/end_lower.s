        nop
        end     start
start   nop

; Include directives in any case, quoted or not, the startup file among them, pass through like any other directive
        include "defs.i"
        INCLUDE "Startup.inc"
        Include other.inc
        nop

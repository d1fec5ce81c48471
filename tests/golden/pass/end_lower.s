; An 'end' directive ends the translation and is not written; nothing behind it is translated
        nop
        end     start
start   nop

start   moveq   #0,d0
fin     End
        nop
   }

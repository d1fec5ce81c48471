						rts

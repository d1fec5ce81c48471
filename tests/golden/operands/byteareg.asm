								rts

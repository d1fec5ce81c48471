; A byte size with an address register is refused for a constant and a string alike; '$5' without '#' is an address, no amount to add
								rts

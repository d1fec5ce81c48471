; 'End' in mixed case behind a label ends the translation, label and all; the stray '}' behind it is never read
start:		moveq	#0,d0

; A 'struct' word alone on its line in the head copies its block with the line as written, and the lines after it keep their numbers
struct
P

	x.w
endstruct
		

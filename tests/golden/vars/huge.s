; An array whose size passes any offset reserves nothing and is reported; the names behind it are laid out as if it were not there
LONG x[1000000000] y
WORD z[3]

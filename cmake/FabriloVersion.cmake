# The program's version, written once: the program's build and the fuzz
# project (which builds the same sources) both take it from here.
set(FABRILO_VERSION 5.0.0)

// signal.cpp - not yet written.

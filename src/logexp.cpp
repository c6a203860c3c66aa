// logexp.cpp - not yet written.

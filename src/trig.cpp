// trig.cpp - not yet written.

// text.cpp - not yet written.

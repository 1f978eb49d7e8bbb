// The program's printer, chosen in the printer set-up and used by every
// print. It always has a page: without an installed printer it is a PDF printer.
#pragma once

class QPrinter;

QPrinter& ProgramPrinter();

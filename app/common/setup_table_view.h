// How the settings tables of the set-up windows look: bold column headings
// and rows as high as a line of text.
#pragma once

class QTableView;

void ShowTableFont(QTableView* table);
// The table as high as its headings and every row, for a short table.
void ShowAllRows(QTableView* table);

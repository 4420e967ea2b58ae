#pragma once

class QListView;

// Lets the result list's lines be selected and copied as the lines of any list are: Ctrl+A
// selects them all, Ctrl+C and Copy in the list's context menu put the selected lines on the
// clipboard as text, in list order, each as shown, its state word included, and followed by
// its reason or notes where it has any.
void LetResultLinesBeCopied(QListView* list);

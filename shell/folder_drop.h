// Files and folders dragged from a file manager onto a folder field: the
// field takes the folder, never the dragged items' addresses.
#pragma once

class QLineEdit;

// From now on, a drop of local files or folders onto `field` sets its text
// to the first one's folder: a folder itself, a file the folder holding it.
// A drop of addresses none of which is a local file is refused; dropped
// plain text is inserted as before.
void TakeDroppedFolder(QLineEdit* field);

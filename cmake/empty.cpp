// Keeps a layer buildable while its folder is empty.

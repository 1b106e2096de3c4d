# Build step: puts a text file into a C++ source as one string, so a program carries it.
# cmake -DIN=FILE -DOUT=FILE.cpp -DNAME=kSymbol -DHEADER=dir/header.h -P embed_text.cmake
file(READ ${IN} text)
file(WRITE ${OUT} "#include \"${HEADER}\"\n\nnamespace iconbook {\n\nconst char ${NAME}[] = R\"embedded(${text})embedded\";\n\n}  // namespace iconbook\n")

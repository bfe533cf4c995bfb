// Does nothing when run. The check links every core library into this program whole, so a
// function that is declared for every system but defined only in a Linux file fails the
// Windows build here rather than in the first program that happens to call it.

int main() {
    return 0;
}

// The program that makes the precompiled test headers, which every test folder shares. It holds no test itself.
